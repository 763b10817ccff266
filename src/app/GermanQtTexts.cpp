// SPDX-License-Identifier: MIT
#include "GermanQtTexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>

// Loads and installs qtbase_de from Qt's translations folder; if either step fails, the translator
// is destroyed and null returned.
std::unique_ptr<QTranslator> InstallGermanQtTexts() {
    auto Translator = std::make_unique<QTranslator>();
    if (!Translator->load("qtbase_de", QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(Translator.get()))
        return nullptr;
    return Translator;
}
