#' The intervals statisticians recommend instead
#'
#' The intervals `waldci-batch --compare` puts beside the program's, in
#' double precision with exact normal and beta quantiles: Wilson,
#' Agresti-Coull, Clopper-Pearson and Jeffreys as statsmodels'
#' `proportion_confint` defines them, and Wilson with continuity correction
#' as [stats::prop.test()] gives it.
#'
#' @inheritParams interval
#' @param level Any confidence level between 0 and 100 exclusive, as a
#'   percentage or a fraction of one (`97.5`, `0.975`, `"97.5%"`).
#' @param methods The methods, in the order their columns are wanted:
#'   any of `"wilson"`, `"wilson-cc"`, `"agresti-coull"`,
#'   `"clopper-pearson"` (also `"beta"`) and `"jeffreys"`, `_` standing for
#'   `-` if you like; `NULL`, the default, gives all five in that order.
#' @param alternative `"two.sided"` (the default), `"less"` or
#'   `"greater"`, as [stats::binom.test()] and [stats::prop.test()] name
#'   them: `"less"` gives the upper bound alone (the lower is 0), the
#'   tail of the whole `100 - level` percent above it; `"greater"` the lower
#'   bound alone (the upper is 100).
#'
#' @details The bounds exist wherever both counts are whole numbers with
#'   \eqn{0 \le x \le n}{0 <= x <= n} and \eqn{n \ge 1}{n >= 1}, also where
#'   [interval()] refuses (below its minimums, `x = 0`, `x = n`); at
#'   `x = 0` and `x = n` they are the textbook edges. `wilson-cc` equals
#'   `100 * prop.test(x, n, conf.level = level / 100)$conf.int`,
#'   `clopper-pearson` equals `100 * binom.test(x, n, conf.level = level /
#'   100)$conf.int`, and `wilson` equals `prop.test(..., correct = FALSE)`,
#'   within 1e-12.
#'
#' @return A data frame with one row for each row of the arguments and the
#'   columns `<method>_lower` and `<method>_upper` (`wilson_cc_lower`, ...)
#'   in percent, `NA` where the method has no interval.
#' @seealso [interval()]
#' @export
#' @examples
#' compare(40, 37, methods = c("wilson", "clopper-pearson"))
#' 100 * binom.test(37, 40)$conf.int
#'
#' # Any level, also below the program's minimums.
#' compare(c(10, 200), c(0, 56), level = 97.5, methods = "jeffreys")
#'
#' # An upper bound alone: 0 failures out of 20.
#' compare(20, 0, methods = "clopper-pearson", alternative = "less")
#' 100 * binom.test(0, 20, alternative = "less")$conf.int
compare <- function(n, x, level = 95, methods = NULL,
                    alternative = c("two.sided", "less", "greater")) {
  alternative <- match.arg(alternative)
  if (is.null(methods)) methods <- .Call(C_waldci_compare_methods)
  if (!is.character(methods) || length(methods) == 0L || anyNA(methods)) {
    stop("`methods` must name one or more methods", call. = FALSE)
  }
  rows <- calculation_rows(n, x, level)
  new_data_frame(.Call(C_waldci_compare, n, x, level, rows, methods, alternative), rows)
}
