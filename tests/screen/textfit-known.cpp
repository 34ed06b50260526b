// The overflows the text-fit check still finds, each waiting for a change
// of its page's layout code; an entry goes when its mend lands. The list
// is exact: an entry whose text now fits fails the check too.

#include "textfit.h"

namespace textfit {

const QList<KnownOverflow> &knownOverflows()
{
    // clang-format off
    static const QList<KnownOverflow> list = {
    };
    // clang-format on
    return list;
}

} // namespace textfit
