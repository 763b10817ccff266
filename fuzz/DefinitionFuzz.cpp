// SPDX-License-Identifier: MIT
// Fuzz target for the definition file's reader: any bytes are read or
// refused with a reason, and a definition read is written back to bytes
// that read as the same definition, and classifies without fault.
#include "DefinitionFile.h"
#include "DefinitionModel.h"
#include "FuzzInput.h"
#include "cylinderwirkungTypes.h"

#include <cstddef>
#include <cstdint>
#include <variant>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    const QByteArrayView Bytes(reinterpret_cast<const char*>(Data), static_cast<qsizetype>(Size));
    const TDefinitionRead Read = ReadDefinition(Bytes);
    if (const QString* Reason = std::get_if<QString>(&Read)) {
        Require(!Reason->isEmpty());
        return 0;
    }
    const TDefinition& Definition = std::get<TDefinition>(Read);
    const TDefinitionRead Again = ReadDefinition(DefinitionBytes(Definition));
    Require(std::holds_alternative<TDefinition>(Again) &&
            std::get<TDefinition>(Again) == Definition);
    TCylinderwirkung Model;
    TakeDefinition(Model, Definition);
    Model.GetCoverage(Model.GetTestSph(), Model.GetTestCyl());
    return 0;
}
