/*
 * Hands the log windows' mail request to FormEmail's ShowDialog.
 */
#include "OpenMail.h"

#include "FormEmail.h"

void OpenMailWindow()
{
    FormEmail::ShowDialog();
}
