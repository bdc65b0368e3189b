// ReplaceAsk.h - the question a save asks before it replaces a file that the system's save dialog did not ask
// about: the dialog asks only about the name as the user typed it, and a name that then got its format's
// extension appended ("photo.png" saved as a JPEG is "photo.png.jpg") may name another file that is there.
#pragma once
#include <windows.h>

#include <string>

// TRUE when the save may go on: `path` is the name the dialog asked about (`typed`), or nothing is there, or the
// user answered Yes to "Message"/"ReplaceFile", ": ", a line break and the path. FALSE: write nothing.
BOOL AskReplaceAppendedName(HWND owner, const std::string& typed, const std::string& path);
