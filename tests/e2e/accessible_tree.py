"""What the accessibility scripts share: finding one window of an application on the AT-SPI bus."""
import pyatspi


def find_window(application_name, window_name):
    """The window of that name of the application of that name, or None while there is none."""
    for application in pyatspi.Registry.getDesktop(0):
        if application is None or application.name != application_name:
            continue
        for window in application:
            if window is not None and window.name == window_name:
                return window
    return None
