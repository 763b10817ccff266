// SPDX-License-Identifier: MIT
#pragma once

// A definition as a file: JSON with a format name and a version, read
// strictly, and written whole or not at all.

#include "Definition.h"
#include "DefinitionFormat.h"
#include "PictureFile.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <optional>
#include <variant>

// What a definition file names itself, and the one version this program writes and reads.
inline constexpr char kDefinitionFormat[] = "de.veloran.cylinderwirkung.definition";
inline constexpr qint64 kDefinitionVersion = 1;
// No definition comes near this; a larger file is refused unread.
inline constexpr qint64 kDefinitionMaxBytes = qint64{1} << 20;

// The file's bytes, indented for a person to read.
QByteArray DefinitionBytes(const TDefinition& Definition);

// A definition read, or the German reason it was refused, which says what
// is wrong and where.
using TDefinitionRead = std::variant<TDefinition, QString>;

// Refuses whatever is not a definition of this format and version exactly,
// also any field text the window's field would not hold as it stands.
TDefinitionRead ReadDefinition(QByteArrayView Bytes);
// The file's bytes read, no more than kDefinitionMaxBytes of them, then ReadDefinition.
TDefinitionRead OpenDefinition(const QString& FileName);

// Writes the definition through the whole-or-nothing writer; the reason of a failure, in German.
std::optional<QString> SaveDefinition(const QString& FileName, const TDefinition& Definition,
                                      const TFileCalls& Calls = TFileCalls::System());
