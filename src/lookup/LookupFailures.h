#pragma once

#include "util/ProgramError.h"

// How a lookup can end besides with a film, as the new-film entry tells them
// apart: a service that could not be reached or answered with a server error
// (another source may still help), and a lookup the user cancelled (nothing
// more is shown). Every other failure stays a plain ProgramError.
class SourceUnreachable : public ProgramError {
public:
    using ProgramError::ProgramError;
};

class LookupCancelled : public ProgramError {
public:
    using ProgramError::ProgramError;
};
