#pragma once

#include "qo_widgets/base/t_toast_record.h"
#include "qo_widgets/base/view_context.h"

#include <functional>

// Seam for tests: every toast of the program passes here exactly once, in order, whether
// the toolkit shows it or the logic raises it with nothing bound to show it.
class TToastObserver
{
public:
    using Observer = std::function<void(const ViewContext &, const TToastRecord &)>;
    static void set(Observer observer);
    static void notify(const ViewContext &context, const TToastRecord &toast);
};
