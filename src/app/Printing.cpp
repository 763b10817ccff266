// SPDX-License-Identifier: MIT
#include "Printing.h"

#include "PrintModulePaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

QString PrintModulePath(const QString& ProgramFolder, const QString& BuildTree,
                        const QString& BuiltModule, const QString& InstalledFromProgram) {
    const QString Folder = QDir::cleanPath(ProgramFolder);
    const QString Tree = QDir::cleanPath(BuildTree);
    // Only a program inside the build tree looks there: an installed one
    // never loads code from where it was once built.
    if (Folder == Tree || Folder.startsWith(Tree + QLatin1Char('/')))
        return BuiltModule;
    return QDir::cleanPath(Folder + QLatin1Char('/') + InstalledFromProgram);
}

std::shared_ptr<TPrinter> NewPrinter() {
    // Qt keeps the library loaded and finds it again on the next call.
    QLibrary Module(PrintModulePath(QCoreApplication::applicationDirPath(),
                                    QString::fromUtf8(PrintModule::kBuildTree),
                                    QString::fromUtf8(PrintModule::kBuilt),
                                    QString::fromUtf8(PrintModule::kInstalledFromProgram)));
    const auto New = reinterpret_cast<TNewPrinter>(Module.resolve(kNewPrinterName));
    return New == nullptr ? nullptr : std::shared_ptr<TPrinter>(New());
}
