// SPDX-License-Identifier: MIT
#include "FullDisk.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>

// Prepares a full disk for a test: the folder comes from the environment, old files with known
// bytes are written first, then a filler takes the remaining space.
std::optional<QDir> FullDiskFolder() {
    const char* Name = std::getenv("FULL_DISK_FOLDER");
    if (Name == nullptr)
        return std::nullopt;
    return QDir(QString::fromLocal8Bit(Name));
}

QByteArray OldFileBytes() {
    // Less than a page of the file system each, so that many fit.
    return QByteArray(4000, 'o') + "old end";
}

bool FillDisk(const QDir& Folder, const QStringList& OldFiles) {
    const QByteArray Old = OldFileBytes();
    for (const QString& Name : OldFiles) {
        QFile File(Folder.filePath(Name));
        // The flush hands the buffered bytes to the system before the filler can take their space.
        if (!File.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            File.write(Old) != Old.size() || !File.flush())
            return false;
    }
    const int Fd = ::open(QFile::encodeName(Folder.filePath(kFillerName)).constData(),
                          O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (Fd < 0)
        return false;
    const std::array<char, 1024> Zeros{};
    ssize_t Written = 0;
    // A short write still counts as progress; the next call then reports the error.
    do
        Written = ::write(Fd, Zeros.data(), Zeros.size());
    while (Written > 0);
    // Saved first, since close may change errno.
    const int Error = errno;
    ::close(Fd);
    return Written < 0 && Error == ENOSPC;
}
