/*
 * Turns the status code of one gateway answer into a GatewayStep. A table row supplies the status
 * text, whether the text is logged, and whether the code reads, ends or retries. Retries use one
 * counter together with the mirror index. Every fifth count moves to the next mirror until the
 * last one is reached. Once the counter reaches MaxRetries, the step gives up instead of retrying.
 */
#include "lookup/ofdb/GatewayRetryPolicy.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

enum class OnCode { Read, End, Retry };

struct StatusRow {
    int code;
    const char* text;
    OnCode action;
    bool loggedInSearch;
    bool loggedInDetail;
    bool countsRetry; // TIMEOUT counts once more before the retry step
};

// The codes the gateway documents; every other code retries without a word.
constexpr std::array<StatusRow, 7> StatusRows{{
    {0, "Mirror Status : 0 (OK)", OnCode::Read, false, false, false},
    {1, "Mirror Status :  1 (Unbekannter Fehler). Breche ab...", OnCode::End, true, true, false},
    {2, "Mirror Status : 2 (TIMEOUT)", OnCode::Retry, false, false, true},
    {3, "Mirror Status : 3 (Falsche oder keine Eingabe. Breche ab...)", OnCode::End, true, true, false},
    {4, "Mirror Status : Kein Suchergebnis. Breche ab...", OnCode::End, false, true, false},
    {5, "Mirror Status : 5 (FEHLER BEI DATENVERARBEITUNG)", OnCode::Retry, false, true, false},
    {9, "Mirror Status : 9 (WARTUNGSARBEITEN)", OnCode::Retry, true, true, false},
}};

// Used for codes that are not in the table: no text, no log line and a plain retry.
constexpr StatusRow SilentRetry{-1, nullptr, OnCode::Retry, false, false, false};

const StatusRow& rowOf(int code)
{
    const auto row
        = std::find_if(StatusRows.begin(), StatusRows.end(), [code](const StatusRow& r) { return r.code == code; });
    return row == StatusRows.end() ? SilentRetry : *row;
}

QString mirrorChangeText(GatewayRequest request, const QString& mirror)
{
    return request == GatewayRequest::Search
        ? QStringLiteral("Mirror Status : Wechsele Mirror zu \"%1\".").arg(mirror)
        : QStringLiteral("Mirror Status : Wechsele den Mirror zu \"%1\".").arg(mirror);
}

} // namespace

GatewayRetryPolicy::GatewayRetryPolicy(QStringList mirrors) : mirrors_(std::move(mirrors)) {}

GatewayStep GatewayRetryPolicy::onStatus(int code, GatewayRequest request)
{
    const StatusRow& row = rowOf(code);
    GatewayStep step;
    if (row.text) {
        step.statusText = QString::fromUtf8(row.text);
        step.statusLogged = request == GatewayRequest::Search ? row.loggedInSearch : row.loggedInDetail;
    }
    // Only TIMEOUT also raises the counter here. Its runs therefore climb by two per answer, once
    // here and once for the retry below.
    if (row.countsRetry) {
        ++retryCount_;
        step.retriesAfterCode = retryCount_;
    }

    switch (row.action) {
    case OnCode::Read:
        // A good answer clears the counter, so the next request of the same entry, search or
        // detail, starts again from zero.
        retryCount_ = 0;
        step.next = GatewayStep::Next::Read;
        return step;
    case OnCode::End:
        step.next = GatewayStep::Next::End;
        return step;
    case OnCode::Retry:
        break;
    }

    const int lastMirror = int(mirrors_.size()) - 1;
    // This is checked before the retry is counted. With repeated code-5 answers the count reaches
    // 5 after the fifth answer; the sixth answer sees 5, changes the mirror, and the count then
    // becomes 6. The zero guard keeps a first retry from changing the mirror.
    if (retryCount_ != 0 && retryCount_ % MirrorChangeEvery == 0 && mirrorIndex_ < lastMirror) {
        ++mirrorIndex_;
        step.mirrorChangeText = mirrorChangeText(request, mirror());
    }
    // At MaxRetries the retry is refused: the counter stays as it is and the step carries the
    // give-up text instead.
    if (retryCount_ < MaxRetries) {
        ++retryCount_;
        if (request == GatewayRequest::Search)
            step.retriesAfterRetry = retryCount_;
        step.next = GatewayStep::Next::Retry;
    } else {
        step.giveUpText = QString::fromUtf8(GiveUpText);
        step.next = GatewayStep::Next::GiveUp;
    }
    return step;
}
