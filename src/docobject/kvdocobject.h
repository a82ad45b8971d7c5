#pragma once
// The element unit's face: every element header of the library, and what they are built
// on (stream primitives, the view record, the host objects the elements rely on).
#include "docobject/colorrecord.h"
#include "docobject/docpaint.h"
#include "docobject/docstream.h"
#include "docobject/kvdoccolorchip.h"
#include "docobject/kvdocarrow.h"
#include "docobject/kvdocelement.h"
#include "docobject/kvdochost.h"
#include "docobject/kvdocimage.h"
#include "docobject/kvdocsignature.h"
#include "docobject/kvdoctext.h"
#include "docobject/multiselect.h"
#include "docobject/recordio.h"
#include "docobject/valuecell.h"
#include "docobject/viewstatus.h"
