// SPDX-License-Identifier: MIT
// Program entry; the start-up itself is RunProgram's, which the soak test's
// window shares.
#include "Application.h"

int main(int argc, char** argv) {
    return RunProgram(argc, argv);
}
