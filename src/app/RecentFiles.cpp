// SPDX-License-Identifier: MIT
#include "RecentFiles.h"

#include <QFileInfo>
#include <QSettings>

namespace {

// Keeps the list under one settings key; each change reads it, edits it and writes it back, so no
// copy is held between calls.
const QString kKey = QStringLiteral("zuletztGeoeffnet");

} // namespace

QStringList TRecentFiles::Files() const {
    QStringList Files = QSettings().value(kKey).toStringList();
    // Empty entries go before the cut, so they take none of the kMaxCount places.
    Files.removeAll(QString());
    return Files.mid(0, kMaxCount);
}

void TRecentFiles::Add(const QString& File) {
    const QString Path = QFileInfo(File).absoluteFilePath();
    QStringList Files = this->Files();
    // A known file moves to the front instead of appearing twice: A, B, C with C added becomes C,
    // A, B.
    Files.removeAll(Path);
    Files.prepend(Path);
    Store(Files.mid(0, kMaxCount));
}

void TRecentFiles::Remove(const QString& File) {
    QStringList Files = this->Files();
    Files.removeAll(QFileInfo(File).absoluteFilePath());
    Store(Files);
}

void TRecentFiles::Store(const QStringList& Files) {
    QSettings().setValue(kKey, Files);
}
