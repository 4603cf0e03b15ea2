#pragma once

#include <QString>

// What is wrong with the header of a dBASE file, measured against the file's own size: a
// record count, header length or record length that the file cannot hold, or field
// descriptors that do not fit the header or the record. Empty when nothing is, or when the
// file cannot be opened (the reader then says so itself).
QString DbaseHeaderProblem(const QString& path);
