/*
 * Ties a file in the program folder to one object's lifetime, deleting it when the object is built
 * and again when it is destroyed, and downloads a lookup answer into that file.
 */
#include "online/WorkingFile.h"

#include "platform/ProgramFolder.h"

#include <QFile>
#include <QUrl>

WorkingFile::WorkingFile(const ProgramFolder& folder, const QString& name) : path_(folder.path(name))
{
    // A file left over from an earlier run is gone before any download writes to this path.
    remove();
}

WorkingFile::~WorkingFile()
{
    remove();
}

bool WorkingFile::exists() const
{
    return QFile::exists(path_);
}

void WorkingFile::remove() const
{
    if (QFile::exists(path_))
        QFile::remove(path_);
}

HttpResult downloadLookupAnswer(HttpClient& http, const QString& address, const WorkingFile& file,
                                const QList<QPair<QByteArray, QByteArray>>& headers)
{
    HttpRequest request;
    request.url = QUrl(address);
    request.headers = headers;
    request.timeoutMs = LookupRequestTimeoutMs;
    request.maxBytes = LookupAnswerMaxBytes;
    // The request carries the caller's headers plus the shared lookup timeout and size limit; the
    // body is written to the working file's path rather than returned.
    return http.getToFile(request, file.path());
}
