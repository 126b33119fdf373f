// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "common/Outcome.h"

namespace vantor {

// The file a sheet (a CUE sheet or a TOC) at `sheetPath` means by `named`, for sheets made where
// file names are case-blind or whose audio file was renamed without them. Only when there is no
// such file as named, and only for the last component of the name, in this order:
//   - the name as written, relative to the sheet's folder unless absolute;
//   - an entry of that folder whose name differs only in letter case (ASCII), when exactly one
//     does;
//   - when the sheet names one file for the whole disc (`oneFile`), a file of the sheet's folder
//     with the sheet's own base name and a known extension (.bin, .wav, .flac, .aif, .aiff, in
//     any case), when exactly one is there.
// The path to open: the named one whenever something is there by that name (the open then says
// what is wrong with it), or the guess, with a note saying it ("\"CDDA.BIN\" read as
// \"cdda.bin\""). NotFound, "no such file", when nothing fits.
Outcome<std::string> FindSheetFile(const std::string& sheetPath, const std::string& named,
                                   bool oneFile);

}  // namespace vantor
