#pragma once
// The program keeps its texts in UTF-8. Files whose bytes are fixed (project
// file strings, the version-7 export, text reports, batch and data files) hold
// Windows-1252 bytes; these functions convert at that boundary and nowhere else.

#include <cstdint>
#include <string>
#include <string_view>

// The Unicode code point of one Windows-1252 byte. The five bytes the code
// page leaves unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the control
// characters of the same number, as Windows itself maps them.
char32_t Windows1252ToCodePoint(unsigned char byte);

// Windows-1252 bytes to UTF-8; every byte has a character, so nothing is lost.
std::string Windows1252ToUtf8(std::string_view bytes);

// Appends the UTF-8 bytes of one code point.
void AppendUtf8(std::string& out, char32_t cp);

// Decodes one UTF-8 sequence at text[i] into cp; returns its length, or 0 when
// the bytes there are not a well-formed sequence.
std::size_t DecodeUtf8(std::string_view text, std::size_t i, char32_t& cp);

// UTF-8 to Windows-1252 bytes. A character the code page lacks, and each byte
// of a malformed UTF-8 sequence, becomes '?'.
std::string Utf8ToWindows1252(std::string_view utf8);

// The number of characters of a UTF-8 text as Windows-1252 counts them (one
// per code point; a malformed byte counts as one).
std::size_t Utf8CharacterCount(std::string_view utf8);

// The byte length of the first `characters` characters of a UTF-8 text.
std::size_t Utf8PrefixBytes(std::string_view utf8, std::size_t characters);

// The bytes a text-mode file of the old program holds for a UTF-8 text:
// Windows-1252, each "\n" written as "\r\n".
std::string ToWindowsTextFile(std::string_view utf8);

// Back from such bytes to UTF-8 with "\n" line ends ("\r\n" -> "\n"; a lone
// "\r" stays).
std::string FromWindowsTextFile(std::string_view bytes);
