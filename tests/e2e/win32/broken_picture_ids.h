/* Bitmap resources that no picture can be made of, stored beside the real
   pictures in the check program only. */
#ifndef LUMRA_BROKEN_PICTURE_IDS_H
#define LUMRA_BROKEN_PICTURE_IDS_H

#define IDB_BROKEN_TRUNCATED 9101  /* a 148 x 120 header and eight bytes of pixels */
#define IDB_BROKEN_COMPRESSED 9102 /* 2 x 2, 8 bits, run-length encoded */

#endif
