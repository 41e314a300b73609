#' waldci: the confidence interval of a proportion, exact to the last digit
#'
#' The normal-approximation (Wald) interval of a population proportion as
#' the waldci desktop program computes it, from its own C++ core: for a
#' sample of size \eqn{n} with \eqn{x} observed cases and the tabled
#' critical value \eqn{z} of the level (1.645, 1.96 or 2.576 for 90, 95 or
#' 99 %), \eqn{p = x / n}, the reliability
#' \eqn{h = z \sqrt{p (1 - p) / n}}{h = z * sqrt(p * (1 - p) / n)} and the
#' interval \eqn{p - h} to \eqn{p + h}. Every value is held in a six-byte
#' binary real (40 significant bits) and every step is taken in 80-bit
#' extended precision, so the digits are the program's on every processor.
#'
#' - [interval()]: the interval of each row, as a data frame with the
#'   columns `waldci-batch` writes and the stored values as doubles.
#' - [result_lines()]: the five lines the window draws.
#' - [compare()]: the Wilson, Agresti-Coull, Clopper-Pearson and Jeffreys
#'   intervals, and Wilson with continuity correction as [stats::prop.test()].
#' - [read_batch()]: the table `waldci-batch` writes for a CSV file.
#'
#' @keywords internal
#' @useDynLib waldci, .registration = TRUE, .fixes = "C_"
"_PACKAGE"
