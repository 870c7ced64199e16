#include "search/FilmTextIndex.h"

#include "Query.h"
#include "UpperCaseFold.h"
#include "search/TableFilterFields.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <limits>

namespace {

// Where the needle first stands in [begin, end), or null.
const char* findBytes(const char* begin, const char* end, QByteArrayView needle)
{
#if defined(__GLIBC__)
    // The C library's search skips through the text several times faster.
    return static_cast<const char*>(memmem(begin, size_t(end - begin), needle.data(), size_t(needle.size())));
#else
    const qsizetype at = QByteArrayView(begin, end - begin).indexOf(needle);
    return at < 0 ? nullptr : begin + at;
#endif
}

} // namespace

FilmTextIndex::FilmTextIndex(Database& database) : database_(database)
{
}

void FilmTextIndex::clear()
{
    readFrom_.reset();
    complete_ = false;
    whole_ = true;
    rowids_ = {};
    texts_ = {};
    starts_ = {};
}

bool FilmTextIndex::isCurrent()
{
    return complete_ && readFrom_ && *readFrom_ == database_.changeStamp();
}

bool FilmTextIndex::readMore(int films)
{
    const Database::ChangeStamp now = database_.changeStamp();
    if (!readFrom_ || *readFrom_ != now) {
        clear();
        readFrom_ = now;
    }
    if (complete_)
        return true;

    // The fields as the bytes of their text (a year as its digits), without a detour through UTF-16.
    Query read(database_);
    read.setSql(QStringLiteral("SELECT rowid, %1 FROM movies WHERE rowid > :after ORDER BY rowid LIMIT :films;")
                    .arg(eachTableFilterField(QStringLiteral("CAST(%1 AS BLOB)"), QStringLiteral(", "))));
    read.bindValue(QStringLiteral("after"), rowids_.isEmpty() ? std::numeric_limits<qint64>::min() : rowids_.last());
    read.bindValue(QStringLiteral("films"), films);
    read.open();
    int readNow = 0;
    QByteArray buffer;
    for (; !read.eof(); read.next(), ++readNow) {
        rowids_.append(read.integer(0));
        starts_.append(texts_.size());
        // Each field folded as the searches fold it, ended by a zero byte; a
        // field without a value contains no text.
        for (int field = 1; field <= int(TableFilterFields.size()); ++field) {
            const QVariant value = read.value(field);
            const QByteArray bytes = value.toByteArray();
            if (value.isNull() || bytes.contains('\0'))
                whole_ = false;
            texts_.append(foldUpperCase(reinterpret_cast<const unsigned char*>(bytes.constData()), bytes.size(),
                                        buffer, FoldEnd::AtZeroByte));
            texts_.append('\0');
        }
    }
    read.close();
    if (readNow < films) {
        complete_ = true;
        starts_.append(texts_.size());
        texts_.squeeze();
        rowids_.squeeze();
        starts_.squeeze();
    }
    return complete_;
}

QByteArrayView FilmTextIndex::field(int film, int field) const
{
    const char* p = texts_.constData() + starts_.at(film);
    for (int skipped = 0; skipped < field; ++skipped)
        p += std::strlen(p) + 1;
    return QByteArrayView(p, qsizetype(std::strlen(p)));
}

bool FilmTextIndex::containsAt(int film, QByteArrayView needle) const
{
    return findBytes(texts_.constData() + starts_.at(film), texts_.constData() + starts_.at(film + 1), needle);
}

QVector<int> FilmTextIndex::find(QByteArrayView needle, const QVector<int>* among) const
{
    QVector<int> films;
    if (!complete_)
        return films;
    if (needle.isEmpty()) {
        films.resize(filmCount());
        std::iota(films.begin(), films.end(), 0);
        return films;
    }
    if (among) {
        for (const int film : *among) {
            if (containsAt(film, needle))
                films.append(film);
        }
        return films;
    }
    // One pass over all texts: after a hit the rest of that film is skipped.
    // The needle holds no zero byte, so no match runs from one field into the next.
    const char* const begin = texts_.constData();
    const char* const end = begin + texts_.size();
    for (const char* from = begin; from < end;) {
        const char* at = findBytes(from, end, needle);
        if (!at)
            break;
        const int film = int(std::upper_bound(starts_.cbegin(), starts_.cend(), at - begin) - starts_.cbegin()) - 1;
        films.append(film);
        from = begin + starts_.at(film + 1);
    }
    return films;
}
