#pragma once

class ProgramFolder;

// The main program an update replaced, kept beside the new one by the updater
// until the new one has started once; the user can put it back by hand if the
// new one never starts.
namespace PreviousProgram {

#ifdef _WIN32
inline constexpr const char* FileName = "Kelvorav3.exe.previous";
#else
inline constexpr const char* FileName = "Kelvorav3.previous";
#endif

// The new program has started: the replaced one is no longer needed.
void forget(const ProgramFolder& folder);

} // namespace PreviousProgram
