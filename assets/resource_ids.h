/* Resource numbers shared by the resource script and the program. Plain
   macros so that windres and the C++ compilers read the same file. */
#ifndef LUMRA_RESOURCE_IDS_H
#define LUMRA_RESOURCE_IDS_H

/* The saver's stored pictures: 8 bits per pixel, one shared palette. */
#define IDB_SAVER_BACKGROUND 101
#define IDB_SAVER_PICTURE0 102
#define IDB_SAVER_PICTURE1 103
#define IDB_SAVER_PICTURE2 104
#define IDB_SAVER_PICTURE3 105
#define IDB_SAVER_PICTURE4 106

/* The preview's picture: 148 x 120, 24 bits per pixel. */
#define IDB_PREVIEW_PICTURE 110

/* The program icon: icon group 1, whose one image is icon 30001. */
#define IDI_PROGRAM 1
#define IDI_PROGRAM_IMAGE 30001

/* The settings dialog's own icon: a 32 x 32 and a 16 x 16 image. */
#define IDI_SETTINGS 2
#define IDI_SETTINGS_IMAGE32 30002
#define IDI_SETTINGS_IMAGE16 30003

#endif
