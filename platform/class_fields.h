#pragma once
// Class-wide fields listed once: an owner lists its fields as X(type, name, start value) in
// one macro, and both their declaration and its ResetStatics read that list.

// Declares the listed field as a class-wide member with its start value.
#define ENG_CLASS_FIELD_DECLARE(type, name, start) static inline type name = start;
// Gives the listed field its start value again.
#define ENG_CLASS_FIELD_RESET(type, name, start) name = start;
