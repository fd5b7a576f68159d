#pragma once

#include <string>
#include <string_view>

namespace vellomar {

// The file name (without folder) of a block's include file, which lies in the scene's folder:
// the block name followed by ".inc". A name that POV-Ray could not open by that file name (a byte
// outside printable ASCII) or that other systems refuse in file names (one of * ? < > : " |, as in
// the anonymous "*U2") is replaced by the block's identifier: "*U2" -> "V__2AU2.inc".
//
// A name that could reach outside the folder or names no file at all (empty, a "/" or "\", "..",
// a control character) is a BadInput error naming the block: nothing is created, renamed or
// backed up for it.
std::string blockFileName(std::string_view blockName);

// The block name as it is quoted in messages: control characters written as \xHH.
std::string quotedBlockName(std::string_view blockName);

} // namespace vellomar
