#pragma once

// The numbers of the exe's resources, shared by the resource script and the Windows toolkit.
// The icon is the named resource IDI_ICON1; the manifest is number 1 of type 24 (RT_MANIFEST).
// The pictures are the PNG files themselves (RCDATA); logo and emblem are drawn at twice their
// size as well, for screens of more than 96 dots per inch.

#define ZELVOR_PICTURE_LOGO 101
#define ZELVOR_PICTURE_EMBLEM 102
#define ZELVOR_PICTURE_CYLINDER 103
#define ZELVOR_PICTURE_LOGO_2X 201
#define ZELVOR_PICTURE_EMBLEM_2X 202
