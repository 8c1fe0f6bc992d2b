/*
 * Joins the comparison, logic and arithmetic tables, in that order, into one static vector, built
 * on the first call and reused afterwards.
 */
#include <vector>

#include "modules/handlers_logic_arithmetic.h"

namespace zun {

HandlerFamily logic_arithmetic_handlers() {
    static const std::vector<CalcBinding> all = [] {
        std::vector<CalcBinding> joined;
        for (auto kind : {comparison_bindings(), logic_bindings(), arithmetic_bindings()})
            joined.insert(joined.end(), kind.begin(), kind.end());
        return joined;
    }();
    return {all, {}};
}

}  // namespace zun
