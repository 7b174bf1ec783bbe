// Reads a text file one line at a time, so that a large file is never held in memory whole.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace platform {

class TextLineReader {
public:
    // Opens the file; isOpen() tells whether that worked. A line longer than `maxLineBytes`
    // (when given) is cut there: the rest of it is read past, never held, so that a damaged file
    // with an endless line costs neither the memory nor the time of decoding it.
    explicit TextLineReader(const QString& path, qsizetype maxLineBytes = -1);
    bool isOpen() const { return file_.isOpen(); }
    // No line is left. "\n", "\r\n" and "\r" end a line; a final line end starts no further line.
    bool atEnd();
    // The next line without its line end, decoded like every line of the program's text files.
    QString readLine();
    void close() { file_.close(); }

private:
    // Reads more of the file into the buffer; false at the end of the file.
    bool fill();

    QFile file_;
    qsizetype maxLineBytes_;
    QByteArray buffer_;
    qsizetype at_ = 0;
    bool firstLine_ = true; // where a byte order mark may stand
};

} // namespace platform
