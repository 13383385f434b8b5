// The window, dialog, control and application classes the bar is built on.
#pragma once

#include "platform/owl/application.h"
#include "platform/owl/check_box.h"
#include "platform/owl/control.h"
#include "platform/owl/dialog.h"
#include "platform/owl/edit.h"
#include "platform/owl/file_dialog.h"
#include "platform/owl/input_dialog.h"
#include "platform/owl/list_box.h"
#include "platform/owl/message.h"
#include "platform/owl/static.h"
#include "platform/owl/window.h"
#include "platform/owl/window_object.h"
