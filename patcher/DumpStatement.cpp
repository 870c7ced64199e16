/*
 * Classifies one dump statement token by token. take() drives a state machine over step_, from the
 * leading keyword through INTO, the table name, an optional column list and VALUES to the tuples.
 * It records an Edit at each place the rewrite changes and keeps each value as a DumpValue.
 * Anything off that path calls fail(), which keeps only the first fault and switches to Ignore.
 * finish() must follow the last token, since only then can a film insert be found to end in
 * mid-tuple.
 */
#include "DumpStatement.h"

#include "util/Windows1252.h"

#include <QStringList>

#include <algorithm>

namespace {

// Statements a dump may carry around its inserts that change no film: the
// converter runs every insert in one transaction of its own and keeps no
// session settings, so it passes over them.
constexpr const char* HarmlessStarts[] = {"SET", "LOCK", "UNLOCK", "START", "BEGIN", "COMMIT"};

// How many words name a statement in the log, and how much of each.
constexpr int NamingWords = 3;
constexpr qsizetype LongestNamingWord = 40;

// Accepts unsigned decimals only: "12", ".5", "5." and "1.5e+10" pass, while ".", "1e" and "0x1F"
// fail because digits are missing or bytes remain. A sign is a separate token, handled by
// takeValue.
bool isNumber(QByteArrayView word)
{
    qsizetype i = 0;
    const qsizetype n = word.size();
    auto digits = [&] {
        const qsizetype from = i;
        while (i < n && word.at(i) >= '0' && word.at(i) <= '9')
            ++i;
        return i - from;
    };
    const qsizetype whole = digits();
    qsizetype fraction = 0;
    if (i < n && word.at(i) == '.') {
        ++i;
        fraction = digits();
    }
    if (whole + fraction == 0)
        return false;
    if (i < n && (word.at(i) == 'e' || word.at(i) == 'E')) {
        ++i;
        if (i < n && (word.at(i) == '+' || word.at(i) == '-'))
            ++i;
        if (digits() == 0)
            return false;
    }
    return i == n;
}

} // namespace

QByteArrayView DumpStatement::view(const DumpToken& token) const
{
    return dump_.sliced(token.begin, token.end - token.begin);
}

QByteArray DumpStatement::text(const DumpToken& token) const
{
    return view(token).toByteArray();
}

void DumpStatement::fail(const QString& why)
{
    if (kind_ == Kind::Malformed)
        return;
    kind_ = Kind::Malformed;
    fault_ = why;
    step_ = Step::Ignore;
}

void DumpStatement::take(const DumpToken& token)
{
    // The first token fixes position and line; Foreign holds until a keyword proves otherwise.
    if (begin_ < 0) {
        begin_ = token.begin;
        line_ = token.line;
        kind_ = Kind::Foreign;
    }
    // Symbols count as words here, so "SET @a = 1" is named "SET @ a".
    if (firstWords_.size() < NamingWords)
        firstWords_ << view(token).first(std::min(view(token).size(), LongestNamingWord)).toByteArray();

    const auto unexpected = [&] {
        fail(QStringLiteral("\"%1\" steht an einer Stelle, an der es nicht stehen kann.")
                 .arg(Windows1252::decode(text(token).left(LongestNamingWord))));
    };

    switch (step_) {
    case Step::First:
        // Keywords match regardless of case. Any word after INSERT other than INTO, such as
        // IGNORE, leaves the statement Foreign and refused.
        if (token.isKeyword("INSERT", dump_)) {
            startsWithInsert_ = true;
            step_ = Step::Into;
            return;
        }
        for (const char* start : HarmlessStarts)
            if (token.isKeyword(start, dump_))
                kind_ = Kind::Harmless;
        step_ = Step::Ignore;
        return;
    case Step::Into:
        step_ = token.isKeyword("INTO", dump_) ? Step::Table : Step::Ignore;
        return;
    case Step::Table:
        // The name must be backquoted and match OldTable byte for byte once the quotes are
        // stripped; an unquoted name leaves the statement Foreign.
        if (token.kind == DumpToken::Kind::Name
            && dump_.sliced(token.begin + 1, token.end - token.begin - 2) == DumpPlan::OldTable) {
            edits_ << Edit{token.begin, token.end - token.begin, Edit::What::TableName};
            kind_ = Kind::FilmInsert;
            step_ = Step::AfterTable;
        } else {
            step_ = Step::Ignore; // an insert into another table is refused like any other statement
        }
        return;
    case Step::AfterTable:
        if (token.isSymbol('(', dump_))
            step_ = Step::Column;
        else if (token.isKeyword("VALUES", dump_) || token.isKeyword("VALUE", dump_))
            step_ = Step::TupleStart;
        else
            unexpected();
        return;
    case Step::Column:
        if (token.kind == DumpToken::Kind::Name)
            insert_.columns << text(token).sliced(1, token.end - token.begin - 2).replace("``", "`");
        else if (token.kind == DumpToken::Kind::Word && !isNumber(view(token)))
            insert_.columns << text(token);
        else
            return unexpected();
        step_ = Step::AfterColumn;
        return;
    case Step::AfterColumn:
        if (token.isSymbol(',', dump_)) {
            step_ = Step::Column;
        } else if (token.isSymbol(')', dump_)) {
            edits_ << Edit{token.begin, 1, Edit::What::ColumnListEnd};
            step_ = Step::Values;
        } else {
            unexpected();
        }
        return;
    case Step::Values:
        if (token.isKeyword("VALUES", dump_) || token.isKeyword("VALUE", dump_))
            step_ = Step::TupleStart;
        else
            unexpected();
        return;
    case Step::TupleStart:
        if (!token.isSymbol('(', dump_))
            return unexpected();
        tupleWidth_ = 0;
        step_ = Step::Value;
        return;
    case Step::Value:
        return takeValue(token);
    case Step::AfterValue:
        if (token.isSymbol(',', dump_)) {
            step_ = Step::Value;
        } else if (token.isSymbol(')', dump_)) {
            // The first tuple sets the width. An empty "()" never gets here, because takeValue
            // refuses the ")", so the width is at least 1.
            if (insert_.width == 0)
                insert_.width = tupleWidth_;
            // A first tuple of 5 values and a second of 4 fail with "Ein Tupel hat 4 Werte, das
            // erste dieser Anweisung 5.".
            if (tupleWidth_ != insert_.width)
                return fail(QStringLiteral("Ein Tupel hat %1 Werte, das erste dieser Anweisung %2.")
                                .arg(tupleWidth_)
                                .arg(insert_.width));
            edits_ << Edit{token.begin, 1, Edit::What::TupleEnd};
            step_ = Step::AfterTuple;
        } else {
            unexpected();
        }
        return;
    case Step::AfterTuple:
        // The ";" never reaches take(), so after a complete tuple only "," may follow.
        if (token.isSymbol(',', dump_))
            step_ = Step::TupleStart;
        else
            unexpected();
        return;
    case Step::Ignore:
        return;
    }
}

// Only plain values travel: a quoted text, a number or NULL. An expression, a
// function or a sub-query never reaches the database.
void DumpStatement::takeValue(const DumpToken& token)
{
    // One sign is held for the next value: "-5" gives a negative number, while "- -5", "-'a'" and
    // "-NULL" fail because a sign goes only with a number.
    if (!pendingSign_ && (token.isSymbol('-', dump_) || token.isSymbol('+', dump_))) {
        pendingSign_ = true;
        negative_ = token.isSymbol('-', dump_);
        return;
    }
    const bool number = token.kind == DumpToken::Kind::Word && isNumber(view(token));
    const bool quoted = !pendingSign_ && token.kind == DumpToken::Kind::Text;
    const bool null = !pendingSign_ && token.isKeyword("NULL", dump_);
    if (!number && !quoted && !null)
        return fail(QStringLiteral("\"%1\" ist kein Wert (nur Texte, Zahlen und NULL werden übernommen).")
                        .arg(Windows1252::decode(text(token).left(LongestNamingWord))));
    insert_.values << DumpValue{token, number && negative_};
    pendingSign_ = false;
    negative_ = false;
    ++tupleWidth_;
    step_ = Step::AfterValue;
}

void DumpStatement::finish()
{
    if (kind_ != Kind::FilmInsert)
        return;
    // A film insert cut off before a tuple closes, such as one ending in "VALUES ('a',", fails
    // here.
    if (step_ != Step::AfterTuple)
        fail(QStringLiteral("Die Anweisung endet vor dem Ende ihrer Werte."));
}

QString DumpStatement::shownName() const
{
    QStringList words;
    for (const QByteArray& word : firstWords_)
        words << Windows1252::decode(word);
    return words.join(u' ');
}
