#' The table waldci-batch writes for a CSV file
#'
#' Runs `waldci-batch` on a file in this process and gives exactly the
#' table it writes: one row for each input record, in order, the input's
#' columns first, then the added ones.
#'
#' @param file A path to a CSV file, or its bytes as a raw vector.
#' @param exact `--exact`: each stored value's six bytes (`<value>_hex`) and
#'   its value (`<value>_exact`, a double, exactly).
#' @param lines `--lines`: the window's five lines of each record instead of
#'   the table; not with `exact` or `compare`.
#' @param compare `--compare`: the methods whose bounds to add, as for
#'   [compare()].
#' @param alternative `--alternative`: `"two.sided"` (the default),
#'   `"less"` or `"greater"`, for the compared bounds, as for [compare()];
#'   only with `compare`.
#' @param as_typed,decimal_comma,spreadsheet_safe `--as-typed` (counts read
#'   as the window reads what a person types), `--decimal-comma` (decimals
#'   read and written with a comma, as `0,95`), `--spreadsheet-safe` (a
#'   quote before copied cells a spreadsheet would run).
#' @param prefix `--prefix`: put before the names of the added columns.
#' @param delimiter `--delimiter`: `","`, `";"`, `"|"`, `":"` or a tab
#'   (`"\t"` or `"tab"`); by default the one in the header line.
#' @param jobs `--jobs`: the number of threads; one for each processor by
#'   default.
#'
#' @return A file whose header names `margin` is a table of plans: its
#'   table gives, after the input's columns, `outcome`, `sample_size` (the
#'   sample size each plan needs, a double) and `message`.
#'
#'   For a table of intervals, a data frame: the input's columns as the text
#'   given (a name given twice stays twice), then the added ones as
#'   [interval()] gives them (`outcome` a factor, the percentages as text,
#'   `NA` where the row has none, `message` and `note`), the `_hex` columns
#'   as text, the `_exact` values and the compared bounds as doubles. With `lines = TRUE`,
#'   a character matrix of a row for each record and a column for each
#'   line, as `waldci-batch --lines` writes them (empty where the window
#'   draws nothing). Either has the attributes `summary`, what
#'   `waldci-batch` writes to standard error, and `exit_status`, its exit
#'   status (1 when a record was skipped).
#'
#' An error is raised where `waldci-batch` stops with exit status 2 before
#' any row, with its message: no usable header, an input column with the
#' name of an added one (give `prefix`), a decimal comma in a
#' comma-delimited file, options it refuses.
#' @seealso [interval()] for vectors and data frames already in R.
#' @export
#' @examples
#' entries <- tempfile(fileext = ".csv")
#' writeLines(c("id,sample_size,observed_number,level",
#'              "A-1,200,56,0.95", "A-2,1e+05,280,95", "A-3,NA,14,95",
#'              "A-4,40,37,95%"), entries)
#' results <- read_batch(entries)
#' results[c("id", "outcome", "lower", "upper", "message")]
#' cat(attr(results, "summary"))
#'
#' european <- charToRaw("id;sample_size;observed_number;level\nA;200;56;0,95\n")
#' read_batch(european, decimal_comma = TRUE)[c("id", "lower", "upper")]
#' unlink(entries)
read_batch <- function(file, exact = FALSE, lines = FALSE, compare = NULL,
                       alternative = c("two.sided", "less", "greater"), as_typed = FALSE,
                       decimal_comma = FALSE, spreadsheet_safe = FALSE, prefix = "",
                       delimiter = NULL, jobs = NULL) {
  alternative <- match.arg(alternative)
  bytes <- input_bytes(file)
  switches <- list(exact = exact, lines = lines, as_typed = as_typed,
                   decimal_comma = decimal_comma, spreadsheet_safe = spreadsheet_safe)
  options <- list()
  for (name in names(switches)) {
    check_switch(switches[[name]], name)
    if (switches[[name]]) options[name] <- list(NULL)
  }
  if (length(compare) > 0L) options$compare <- paste(compare, collapse = ",")
  if (alternative != "two.sided") options$alternative <- alternative
  if (!identical(prefix, "")) options$prefix <- option_text(prefix, "prefix")
  if (!is.null(delimiter)) options$delimiter <- option_text(delimiter, "delimiter")
  if (!is.null(jobs)) options$jobs <- option_text(format(jobs, scientific = FALSE), "jobs")

  run <- .Call(C_waldci_read_batch, bytes, options)
  output <- if (lines) {
    matrix(run$output, ncol = 5L, byrow = TRUE)
  } else {
    new_data_frame(run$output, if (length(run$output)) length(run$output[[1L]]) else 0L)
  }
  attr(output, "summary") <- run$summary
  attr(output, "exit_status") <- run$status
  output
}

input_bytes <- function(file) {
  if (is.raw(file)) return(file)
  if (!is.character(file) || length(file) != 1L || is.na(file)) {
    stop("`file` must be a path or a raw vector", call. = FALSE)
  }
  path <- path.expand(file)
  if (!file.exists(path) || dir.exists(path)) {
    stop(sprintf("cannot open '%s': no such file", file), call. = FALSE)
  }
  readBin(path, "raw", n = file.size(path))
}

option_text <- function(value, name) {
  if (!(is.character(value) || is.numeric(value)) || length(value) != 1L || is.na(value)) {
    stop(sprintf("`%s` must be one value", name), call. = FALSE)
  }
  as.character(value)
}
