#pragma once

#include <boost/math/policies/policy.hpp>

namespace waldci {

// Boost.Math in double throughout, as the compared columns promise, rather
// than Boost's default of long double steps for double results: faster, and
// off the x87 unit. Errors set errno instead of raising, so that nothing is
// thrown.
namespace policies = boost::math::policies;
using DoublePolicy =
    policies::policy<policies::promote_float<false>, policies::promote_double<false>,
                     policies::domain_error<policies::errno_on_error>,
                     policies::pole_error<policies::errno_on_error>,
                     policies::overflow_error<policies::errno_on_error>,
                     policies::evaluation_error<policies::errno_on_error>,
                     policies::rounding_error<policies::errno_on_error>,
                     policies::indeterminate_result_error<policies::errno_on_error>>;

}  // namespace waldci
