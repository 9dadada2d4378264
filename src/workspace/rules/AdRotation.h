#pragma once

#include <QtGlobal>

// Sequence number of the rotating advertisement shown last; 0 until the first is shown.
// It lives for the run only, so every start begins again at number 1.
inline quint8 g_AdSeq = 0;

// The number after `shown` among `count` rotating advertisements: 1 after the last, and
// 1 when there are none (which then finds nothing to show).
quint8 nextAdSeq(quint8 shown, quint8 count);
