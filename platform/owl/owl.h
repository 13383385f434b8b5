// The window, dialog and application classes the bar is built on.
#pragma once

#include "platform/owl/application.h"
#include "platform/owl/input_dialog.h"
#include "platform/owl/message.h"
#include "platform/owl/window.h"
#include "platform/owl/window_object.h"
