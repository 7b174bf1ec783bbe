// The one source of chance: putting the elements of an array in random order.
#pragma once

#include <QRandomGenerator>
#include <algorithm>
#include <iterator>

namespace platform {

template <class Container> void shuffle(Container& items)
{
    std::shuffle(std::begin(items), std::end(items), *QRandomGenerator::global());
}

} // namespace platform
