#pragma once
// The game scene controller: runs one level from start to finish.
#include "platform/component.h"
#include "platform/type_registry.h"

class PlayScript : public eng::Component {
public:
    // Class-wide fields: the board reports through them (tiles left, removable pairs, end of
    // level, end of the opening glide, sound requests) and draws on the allowances.
    static inline bool FinalFlag = false;
    static inline int ReshuffleCount = 0;
    static inline int HintCount = 0;
    static inline int enPairAmounmt = 0;
    static inline int CardAmount = 0;
    static inline bool ReadyRunFlag = false;
    static inline int PlaySoundIdx = 0;

    // Puts the class-wide fields back to their process-start values.
    static void ResetStatics() {
        FinalFlag = false;
        ReshuffleCount = 0;
        HintCount = 0;
        enPairAmounmt = 0;
        CardAmount = 0;
        ReadyRunFlag = false;
        PlaySoundIdx = 0;
    }

    static void Describe(eng::TypeBuilder<PlayScript>& t) { t.Statics(&PlayScript::ResetStatics); }
};
