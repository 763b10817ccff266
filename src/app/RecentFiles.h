// SPDX-License-Identifier: MIT
#pragma once

// The definitions opened or saved last, newest first, kept in the user's
// settings of the program.

#include <QString>
#include <QStringList>

class TRecentFiles {
public:
    static constexpr qsizetype kMaxCount = 8;

    QStringList Files() const;
    // File, as an absolute path, goes first; the oldest beyond kMaxCount go.
    void Add(const QString& File);
    void Remove(const QString& File);

private:
    void Store(const QStringList& Files);
};
