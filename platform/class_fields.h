#pragma once
// Class-wide fields listed once: an owner lists its fields as X(type, name, start value) in
// one macro, and their declaration, its ResetStatics and its KeepStatics read that list.
#include <functional>

// Declares the listed field as a class-wide member with its start value.
#define ENG_CLASS_FIELD_DECLARE(type, name, start) static inline type name = start;
// Gives the listed field its start value again.
#define ENG_CLASS_FIELD_RESET(type, name, start) name = start;
// Inside a KeepStatics: returns a function that puts the fields of LIST back to their values
// of now.
#define ENG_CLASS_FIELDS_KEEP(LIST)  \
    struct Kept {                    \
        LIST(ENG_CLASS_FIELD_MEMBER) \
    } kept;                          \
    LIST(ENG_CLASS_FIELD_TAKE)       \
    return std::function<void()>([kept] { LIST(ENG_CLASS_FIELD_PUT_BACK) });
#define ENG_CLASS_FIELD_MEMBER(type, name, start) type name = start;
#define ENG_CLASS_FIELD_TAKE(type, name, start) kept.name = name;
#define ENG_CLASS_FIELD_PUT_BACK(type, name, start) name = kept.name;
