// SPDX-License-Identifier: MIT
#pragma once

// Number text between its own form and Qt's. Number text is Latin-1, one
// byte per character, so positions in it are positions in the QString.

#include <QString>

#include <string>

inline std::string ToLatin1Text(const QString& S) {
    return S.toLatin1().toStdString();
}

inline QString FromLatin1Text(const std::string& S) {
    return QString::fromLatin1(S.data(), static_cast<qsizetype>(S.size()));
}
