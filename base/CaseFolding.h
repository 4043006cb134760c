#pragma once
// Unicode simple case folding: the one-to-one mapping under which two texts
// that differ only in case become equal ("ärger" and "ÄRGER", "Σ" and "ς"),
// for comparing names without regard to case in every script, not only ASCII.
// It depends on no locale.

// The folded form of a code point; the code point itself when it has none.
char32_t SimpleCaseFold(char32_t cp);
