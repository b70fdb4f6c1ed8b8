#include "resources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must be used outside any namespace.
static void initialiseZelvorResources()
{
    Q_INIT_RESOURCE(zelvor);
}

namespace Resources
{

void initialise()
{
    static const bool initialised = [] {
        initialiseZelvorResources();
        return true;
    }();
    Q_UNUSED(initialised)
}

} // namespace Resources
