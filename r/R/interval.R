#' The confidence interval of a proportion, as the window computes it
#'
#' The Wald interval of each row, with the digits, reasons and notes of the
#' desktop program and `waldci-batch`, computed by the same C++ core in
#' one call for all rows.
#'
#' @param n,x The sample size \eqn{n} and the observed number \eqn{x}:
#'   integer, double or character vectors, or `NA`. Numbers must be whole
#'   (`200` and `200.0` are the same count); strings are read as
#'   `waldci-batch` reads its fields (`"200"`, `" 200 "`, `"200.0"`,
#'   `"2e2"`, `"1e+05"`; `"NA"` and `""` are missing). `NA` of any type is
#'   missing and gives a row with its reason.
#' @param level The confidence level: 90, 95 or 99, as a number or a
#'   string in any spelling `waldci-batch` takes (`95`, `0.95`, `"95%"`).
#'   A missing level gives a `skipped` row; any other level is an error.
#' @param as_typed `TRUE` reads strings exactly as the window reads what a
#'   person types, as `waldci-batch --as-typed`: leading blanks, a sign and
#'   digits, or `$` and hexadecimal digits (`" 25"` is 25, `"$18"` is 24;
#'   `"25 "`, `"25.0"` and `"1e3"` are refused). Numbers are read as
#'   numbers either way.
#'
#' @details `n`, `x` and `level` are recycled to the length of the longest
#'   as [data.frame()] recycles columns: each length must divide the
#'   longest, and a length of zero gives zero rows only when all are empty.
#'   Factors, logical values other than `NA`, matrices and classed vectors
#'   such as dates are refused.
#'
#' ## How it differs from `prop.test()`
#' [stats::prop.test()] gives Wilson's score interval with a continuity
#' correction, computed in double precision; this is the Wald interval of
#' the program, and differs from a Wald interval written in R too:
#'
#' - **Tabled z.** The critical value is 1.645, 1.96 or 2.576 held as a
#'   six-byte real (for 95 %: 1.9599999999991269), not
#'   `qnorm(0.975)` = 1.959963984540054; only these three levels exist.
#' - **Six-byte storage.** Every value (the entries, z, p, the bounds, the
#'   reliability) is stored in six bytes (40 significant bits) and each step
#'   is computed in 80-bit extended precision; the percentages are rounded
#'   half away from zero from those stored values. The `*_exact` columns
#'   hold them exactly.
#' - **Upper bound not clamped.** The interval is \eqn{p \pm h}{p +/- h} as
#'   it comes: for `n = 24, x = 23` at 95 % it runs from 87.84 to 103.83 %.
#' - **No continuity correction**, and no interval at all for a sample
#'   below 24 or an observed number below 14: those rows are
#'   `not-computed`, with the reason. Where \eqn{np} or \eqn{n(1-p)} is
#'   below 5, `note` says that the normal approximation is poor; [compare()]
#'   gives the intervals to use instead.
#'
#' @return A data frame with one row for each row of the arguments, and the
#'   columns `waldci-batch` writes:
#'   \describe{
#'   \item{`outcome`}{A factor: `computed`; `not-computed` (an entry missing,
#'     unreadable or below its minimum of 24 or 14); `error` (the observed
#'     number above the sample size: the window's error box); `skipped` (no
#'     level).}
#'   \item{`proportion`, `lower`, `upper`, `reliability`}{The percentages as
#'     the window shows them, as strings (`"28.00"`); `NA` unless computed.}
#'   \item{`message`}{Why the row was not computed, naming each entry at
#'     fault; `""` for a computed row.}
#'   \item{`note`}{Where the normal approximation is poor, that it is and
#'     which interval to look at; `""` elsewhere.}
#'   \item{`sample_size_exact`, `observed_number_exact`, `z_value_exact`,
#'     `proportion_exact`, `lower_exact`, `upper_exact`,
#'     `reliability_exact`}{The values the calculation stored, exactly, as
#'     doubles (fractions of one, counts as counts); `NA` where it stored
#'     none.}
#'   }
#'
#' @seealso [result_lines()] for the window's five lines, [compare()] for
#'   the intervals statisticians recommend, [read_batch()] for a CSV file.
#' @export
#' @examples
#' r <- interval(200, 56)
#' r[c("lower", "upper", "reliability")]
#' sprintf("%.17g", r$lower_exact)
#'
#' # Vectors are recycled; every kind of missing value gives its reason.
#' survey <- data.frame(stratum = c("north", "south", "east", "west"),
#'                      n = c(200, 1e5, NA, 40), x = c(56, 280, 14, 37))
#' cbind(survey, interval(survey$n, survey$x, level = 0.95)[
#'   c("outcome", "lower", "upper", "message")])
#' interval(40, 37)$note
#'
#' # Strings are data, or what a person types.
#' interval(c("200", "2e2", "$C8"), 56)$outcome
#' interval(c("200", "2e2", "$C8"), 56, as_typed = TRUE)$message
#'
#' # prop.test() is another interval.
#' prop.test(56, 200)$conf.int * 100
#' as.numeric(interval(200, 56)[c("lower", "upper")])
interval <- function(n, x, level = 95, as_typed = FALSE) {
  rows <- calculation_rows(n, x, level)
  check_switch(as_typed, "as_typed")
  columns <- .Call(C_waldci_interval, n, x, level, rows, as_typed)
  new_data_frame(columns, rows)
}

#' The five lines the window draws
#'
#' The result lines of the desktop program for each row, byte for byte as
#' `waldci-batch --lines` writes them.
#'
#' @inheritParams interval
#' @return A character matrix with a row for each row of the arguments and
#'   a column for each of the five lines, top to bottom; the row is `NA`
#'   where the window draws no lines ([interval()] gives the reason).
#' @seealso [interval()]
#' @export
#' @examples
#' writeLines(result_lines(200, 56))
#' result_lines(c(200, 20), c(56, 14), level = "99%")[, 2]
result_lines <- function(n, x, level = 95, as_typed = FALSE) {
  rows <- calculation_rows(n, x, level)
  check_switch(as_typed, "as_typed")
  .Call(C_waldci_result_lines, n, x, level, rows, as_typed)
}
