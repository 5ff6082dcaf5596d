// The class-wide fields of every owner are back at their start values after the reset the
// tests and the type table run, each owner's list read field by field.
#include <gtest/gtest.h>

#include <type_traits>

#include "board/make_cube.h"
#include "game/play_script.h"
#include "menu/menu_script.h"
#include "platform/type_registry.h"
#include "startup/start_script.h"

namespace {

template <class T>
T Other(T start) {
    if constexpr (std::is_same_v<T, bool>)
        return !start;
    else
        return start + 1;
}

#define CHANGE_FIELD(type, name, start) Owner::name = Other<type>(start);
// NOLINTNEXTLINE(bugprone-macro-parentheses): type names a type
#define EXPECT_START(type, name, start) EXPECT_EQ(Owner::name, type{start}) << #name;

template <class Owner>
struct Fields;
#define LISTED(OwnerClass, LIST)                         \
    template <>                                          \
    struct Fields<OwnerClass> {                          \
        using Owner = OwnerClass;                        \
        static void Change() { LIST(CHANGE_FIELD) }      \
        static void ExpectStart() { LIST(EXPECT_START) } \
    };
LISTED(PlayScript, PLAY_SCRIPT_CLASS_FIELDS)
LISTED(MakeCube, MAKE_CUBE_CLASS_FIELDS)
LISTED(MenuScript, MENU_SCRIPT_CLASS_FIELDS)
LISTED(StartScript, START_SCRIPT_CLASS_FIELDS)

template <class... Owners>
void ChangeResetAndCheck() {
    (Fields<Owners>::Change(), ...);
    eng::TypeRegistry::Instance().ResetAllStatics();
    (Fields<Owners>::ExpectStart(), ...);
}

TEST(ClassWideFields, EveryOwnersFieldsAreBackAtTheirStartValuesAfterTheReset) {
    ChangeResetAndCheck<PlayScript, MakeCube, MenuScript, StartScript>();
}

}  // namespace
