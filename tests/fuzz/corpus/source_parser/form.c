/* form.c: a form made by screen-designer convert; convert the design again rather than edit this file. */
#include "form.h"

static const char *const form_rows[24] = {
    "Name:            Due:         ",
    "       \"?\"\?? ╔═╗  ",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    ""
};

static const struct sf_string form_strings[] = {
    {1, 2, SF_LIGHTRED, 1, "It's"},
    {0, 0, 0, 0, 0}
};

/* The form with its fields bound to the values. */
static struct sf_form form_form(struct sf_field *fields, struct form_values *values)
{
    struct sf_form form = {SF_BLUE, SF_YELLOW, form_rows, form_strings, fields, 3};
    fields[0] = sf_field(SF_TEXT, 8, 1, "XXXXXXXX", values->field1, sizeof values->field1);
    fields[1] = sf_field(SF_REAL, 24, 1, "9999.99", &values->field2, sizeof values->field2);
    fields[2] = sf_field(SF_INTEGER, 7, 2, "", &values->field3, sizeof values->field3);
    return form;
}

void form_paint(const struct form_values *values)
{
    struct form_values shown = *values;
    struct sf_field fields[3 + 1];
    struct sf_form form = form_form(fields, &shown);
    sf_paint(&form);
}

int form_run(struct form_values *values)
{
    struct sf_field fields[3 + 1];
    struct sf_form form = form_form(fields, values);
    return sf_run(&form);
}

#ifdef SCREENFORM_MAIN
/* Runs the form alone and prints the values as JSON. */
int main(void)
{
    static struct form_values values;
    struct sf_field fields[3 + 1];
    struct sf_form form = form_form(fields, &values);
    int end = sf_run(&form);
    sf_finish();
    return sf_print_json(&form, end);
}
#endif
