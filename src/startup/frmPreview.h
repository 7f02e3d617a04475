// The hidden form that carries the preview's picture box. It answers no
// events: the start-up module moves its box into the host window.
#pragma once

#include "runtime/form.h"

class frmPreviewForm : public rt::Form {
 public:
  frmPreviewForm();

  rt::PictureBox& Picture1 = control<rt::PictureBox>("Picture1");
};

extern const rt::FormDescription frmPreviewDescription;

frmPreviewForm& frmPreview();
