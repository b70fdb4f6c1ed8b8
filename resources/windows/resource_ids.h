#pragma once

// The numbers of the exe's resources, shared by the resource script and the Windows toolkit.
// The icon is the named resource IDI_ICON1; the manifest is number 1 of type 24 (RT_MANIFEST).

#define ZELVOR_BITMAP_LOGO 101
#define ZELVOR_BITMAP_EMBLEM 102
#define ZELVOR_BITMAP_CYLINDER 103
