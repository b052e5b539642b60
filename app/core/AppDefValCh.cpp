/*
 * Holds the abstract default-look base class's out-of-line destructor.
 */
#include "app/core/AppDefValCh.h"

AppDefValCh::~AppDefValCh() = default;
