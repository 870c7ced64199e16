#pragma once

#include "util/ProgramError.h"

// A CSV file that is refused as a whole (empty, binary, too large, a quoted
// field never closed, no title column, no film rows): nothing of it is stored.
// Its message is meant for the user as it stands.
class CsvRefusal : public ProgramError {
public:
    using ProgramError::ProgramError;
};
