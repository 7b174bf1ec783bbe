#include "settings/PersistedState.h"

PersistedState& persisted()
{
    static PersistedState state;
    return state;
}
