/*
 * Each phrase is an inline constant with one definition shared by every translation unit. None
 * ends in a space or punctuation, so the caller adds the separator before the object.
 */
#pragma once

// What the platform's calls say they attempted when they fail ("Cannot
// <attempt> ..."), one text for each, so that both systems say it alike.

namespace sonvarro::platform::attempts {

inline constexpr const char* kCopy = "copy";
inline constexpr const char* kCreateFile = "create the file";
inline constexpr const char* kCreateFolder = "create the folder";
inline constexpr const char* kEndProcess = "end the process";
// Like kListProcesses, kMakePipes, kReadFileVersion and kReadProgramPath, this ends in a
// preposition and reads as a sentence only with its object after it.
inline constexpr const char* kFindWorkingFolder = "find the working folder for";
inline constexpr const char* kLetOwnerWrite = "give the owner the right to write";
inline constexpr const char* kListFolder = "list the folder";
inline constexpr const char* kListProcesses = "list the processes in";
inline constexpr const char* kLoadLibrary = "load the library";
inline constexpr const char* kLookFor = "look for";
inline constexpr const char* kMakePipes = "make the pipes for";
inline constexpr const char* kReadFile = "read the file";
inline constexpr const char* kReadFileVersion = "read the file version of";
inline constexpr const char* kReadProgramPath = "read the program's path from";
inline constexpr const char* kRemoveFile = "remove the file";
inline constexpr const char* kRemoveFolder = "remove the folder";
inline constexpr const char* kStartProgram = "start the program";
inline constexpr const char* kWriteFile = "write the file";

}  // namespace sonvarro::platform::attempts
