// SPDX-License-Identifier: MIT
#pragma once

// The small file system that tests/platform/FullDisk.sh mounts for a test
// program's ...OnAFullDisk suites, which make it full themselves: so that the
// old files they expect there are the ones they name, from the program's
// tables.

#include <QByteArray>
#include <QDir>
#include <QStringList>

#include <optional>

// What fills the disk once the old files are in it.
inline constexpr char kFillerName[] = "filler";

// The folder FullDisk.sh mounted, or none where the program runs outside it.
std::optional<QDir> FullDiskFolder();

// Each old file's bytes: none that a picture or a definition begins with.
QByteArray OldFileBytes();

// Puts each of OldFiles into Folder with OldFileBytes, then fills what is
// left with kFillerName, so that no new file fits. False when an old file
// does not fit or the disk will not fill up.
bool FillDisk(const QDir& Folder, const QStringList& OldFiles);
