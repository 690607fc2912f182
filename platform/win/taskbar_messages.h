#pragma once
// The news of the notification area that the shell posts to every top-level window, watched from
// the first Shell_NotifyIcon(NIM_ADD) on, as registered messages (RegisterWindowMessage of these
// names). When an area appears it holds none of the icons added before: SZ_TASKBAR_CREATED, the
// name Win32 programs know, tells their owners to add them again. When it goes away its icons go
// with it: SZ_TASKBAR_REMOVED, this system's own, tells their owners at once, so that a window
// hidden in the area can be kept reachable otherwise.

#define SZ_TASKBAR_CREATED "TaskbarCreated"
#define SZ_TASKBAR_REMOVED "TaskbarRemoved"
