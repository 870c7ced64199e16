#pragma once

#include <QByteArrayView>
#include <QString>

// The text a quoted value of the dump stands for: the quotes gone, MySQL's
// backslash escapes (\' \" \\ \n \r \t \b \Z; \0 is dropped, \% and \_ keep
// their backslash) and doubled quotes resolved, the bytes read in the
// Windows-1252 code page. Everything else arrives byte for byte.
QString dumpValueText(QByteArrayView quoted);
