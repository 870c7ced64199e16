/*
 * Ties a named file in the program folder to an object's lifetime, deleting it at construction and
 * at destruction. Also builds lookup requests that carry the lookup timeout and size limit.
 */
#include "answers/WorkingFile.h"

#include "platform/ProgramFolder.h"

#include <QFile>

WorkingFile::WorkingFile(const ProgramFolder& folder, const QString& name) : path_(folder.path(name))
{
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
    // A missing file is skipped, so remove may run any number of times.
    if (QFile::exists(path_))
        QFile::remove(path_);
}

ServiceRequest lookupRequest(const QString& service, const QString& address, bool german)
{
    ServiceRequest request;
    request.service = service;
    request.address = address;
    request.german = german;
    request.http.timeoutMs = LookupRequestTimeoutMs;
    request.http.maxBytes = LookupAnswerMaxBytes;
    return request;
}
