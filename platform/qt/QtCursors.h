// Inside platform/ only: our cursors as Qt cursors.
#pragma once

#include <QCursor>

#include "platform/window/Handle.h"

QCursor QtCursorOf(HCURSOR cursor);
