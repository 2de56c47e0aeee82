#pragma once

#include <QFile>
#include <QString>

#include <filesystem>

// A path chosen in a dialog, in the form the operating system's file calls expect.
inline std::filesystem::path toNativePath(const QString& path) {
#ifdef _WIN32
    return std::filesystem::path(path.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}
