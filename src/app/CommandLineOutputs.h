// SPDX-License-Identifier: MIT
#pragma once

// What the command line makes without a window: the chart of a definition
// file as a picture file, exactly as the window's export writes it, and its
// summary as text or CSV, each compared with a reference file if asked.

#include <QString>

#include <cstdio>
#include <optional>

struct TOutputRequest {
    std::optional<QString> Export; // the picture file to write
    bool Summary = false;
    bool Csv = false;
    QString File;                   // the definition
    std::optional<QString> Compare; // the reference
};

// The program's exit status for the outputs.
inline constexpr int kOutputsMade = 0;
inline constexpr int kOutputWriteFailed = 1;
inline constexpr int kOutputRefused = 2;

// Makes what Request asks for; needs an application object with fonts, no
// display. Messages go to Errors in German, the summary to Out.
int MakeOutputs(const TOutputRequest& Request, std::FILE* Out = stdout, std::FILE* Errors = stderr);
