#include "AdRotation.h"

quint8 nextAdSeq(quint8 shown, quint8 count)
{
    return int(shown) + 1 > int(count) ? 1 : quint8(shown + 1);
}
