#pragma once

#include <QList>
#include <QObject>
#include <QString>

class Clock;

// The three colours of the log book, as Windows colour values (red in the low byte).
enum class LogColour : quint32 {
    Black = 0x000000, // the header lines
    Green = 0x008000, // success and normal progress
    Red = 0x0000FF,   // errors, refusals and missing things
    Yellow = 0x00FFFF // working steps and state changes
};

// The coloured log of one program run. Every part of the main program reports
// through AppendLogLine; the log page shows the lines as they come and
// SaveLogBook writes them at exit as Kelvorav3.LOG.rtf.
class LogBook : public QObject {
    Q_OBJECT
public:
    struct Line {
        QString text;
        LogColour colour;
    };

    explicit LogBook(Clock& clock, QObject* parent = nullptr);

    // "[" + date and time + "] : " + text; a text with line breaks gives
    // several lines, only the first with the time stamp.
    void AppendLogLine(const QString& text, LogColour colour);
    // The same one-line text logged `times` times in a row, as a loop of
    // AppendLogLine would, but shown in one go (a renumbering of a large
    // collection logs one line per film).
    void AppendLogLines(const QString& text, LogColour colour, int times);

    const QList<Line>& lines() const { return lines_; }
    // The whole log as an RTF document whose colour table keeps every line's colour.
    QByteArray toRtf() const;
    // Replaces the file with the RTF document; false when it cannot be written.
    bool SaveLogBook(const QString& filePath) const;

    static constexpr const char* FileName = "Kelvorav3.LOG.rtf";
    static QString headerLine();

signals:
    void lineAppended(const LogBook::Line& line);
    // Lines from index `first` to the end arrived together (AppendLogLines).
    void linesAppended(qsizetype first);

private:
    void append(const QString& text, LogColour colour);
    QString stamped(const QString& text) const;

    Clock& clock_;
    QList<Line> lines_;
};
