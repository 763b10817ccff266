// SPDX-License-Identifier: MIT
#pragma once

#include <QTranslator>

#include <memory>

// Puts Qt's own texts (the edit fields' context menu, key names) into German
// for as long as the returned translator lives, as the window speaks German
// whatever the system language. Nothing when Qt's German translation is not
// installed; those texts then stay English. Needs the application object.
std::unique_ptr<QTranslator> InstallGermanQtTexts();
